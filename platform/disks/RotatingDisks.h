// Which rotating disks a file lies on: files on one are read one after the
// other, so that the disk does not seek back and forth between them.
#pragma once

#include <set>
#include <string>

// The rotating disks under the file, each named by the system's own name for
// it. Empty where none is found or nothing can be told: such files are read
// at once beside the others, which is no slower wherever the disk does not
// seek, and only slower, never wrong, where it does.
//
// The disks themselves are never opened for reading. But the file is looked
// up, which waits as long as its file system does: ask where such a wait
// may be, not on the window's thread.
std::set<std::string> RotatingDisksOf(const std::string& FileName);

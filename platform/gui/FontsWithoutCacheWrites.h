#pragma once

// Makes fontconfig's configuration current with every font the system's
// configuration names, without fontconfig writing a cache file anywhere:
// folders whose cache is valid are read from it, the others are scanned in
// memory. Call before the toolkit asks fontconfig for fonts.
void UseFontsWithoutCacheWrites();

// Files dragged onto a form from Explorer or any other program, through
// OLE's drag and drop: the form is asked as the drag enters, as it moves and
// as it lands, so that what it refuses shows as refused all along the way
// (the pointer says "no drop"), and it is only ever taken as a copy.
#pragma once

struct HWND__;
class TForm;

#include <cstdint>

// Registers the form's window as a drop target until UnregisterDropTarget;
// and as a window that takes WM_DROPFILES, which is how a program that knows
// no OLE drops files, and how Wine 10 hands on a drop from X. That way the
// form is told of a drop only as it lands, and refuses it then.
void RegisterDropTarget(TForm& Form);
void UnregisterDropTarget(HWND__* Window);
// A WM_DROPFILES for the form.
void TakeDroppedFiles(TForm& Form, std::uintptr_t Drop);

// Files dragged onto a form from Explorer or any other program, through
// OLE's drag and drop: the form is asked as the drag enters, as it moves and
// as it lands, so that what it refuses shows as refused all along the way
// (the pointer says "no drop"), and it is only ever taken as a copy.
#pragma once

struct HWND__;
class TForm;

// Registers the form's window as a drop target until UnregisterDropTarget.
void RegisterDropTarget(TForm& Form);
void UnregisterDropTarget(HWND__* Window);

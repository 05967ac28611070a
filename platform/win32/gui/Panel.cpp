/*
 * Creates the panel's window, which leaves its children's areas unpainted.
 */
#include "Panel.h"

#include <windows.h>

TPanel::TPanel(TControl* Parent) : TControl(Parent) {
  CreateOwnWindow(WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}

// Parses a DIALOG statement after its type word: the rectangle, the
// option statements (STYLE, CAPTION, CLASS, FONT, MENU) and the controls,
// in the generic CONTROL form or the short forms (LTEXT, CTEXT, RTEXT,
// ICON, EDITTEXT, PUSHBUTTON, DEFPUSHBUTTON, CHECKBOX, GROUPBOX).
#pragma once

#include "tools/rc/script.h"
#include "tools/rc/token_stream.h"

namespace rc {

Dialog ParseDialog(TokenStream& ts, const ResName& name);

} // namespace rc

// The process locale. Dynamic initialisation: code that runs before main() must not format
// numbers or dates through it.
#include "platform/rtl/SysUtils.h"

namespace vcl {

TFormatSettings FormatSettings;
TSysLocale SysLocale;

}  // namespace vcl

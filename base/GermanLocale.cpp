#include "base/GermanLocale.h"
namespace Tuvrin {
void installGermanLocale() {}
}

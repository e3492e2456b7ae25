#pragma once
namespace Tuvrin {
void installGermanLocale();
}

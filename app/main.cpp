// The program's entry: the toolkit creates the one application object.
#include "app/Main.h"

wxIMPLEMENT_APP_NO_MAIN(Zorvel::Main);

int main(int argc, char** argv)
{
    return wxEntry(argc, argv);
}

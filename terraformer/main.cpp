// The terrain editor program.
#include "terraformer/wx/TerraformerApp.h"

int main(int argc, char** argv) { return terraformer::terraformerMain(argc, argv); }

/*
 * Hands the command line to RunVelumar and returns its result as exit status.
 */
#include "app/StartUp.h"

int main(int argc, char** argv) {
    return RunVelumar(argc, argv);
}

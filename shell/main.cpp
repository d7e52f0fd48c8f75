/*
 * Entry point; the whole run and its exit code come from runProgram.
 */
#include "shell/main_window.h"

int main() { return runProgram(); }

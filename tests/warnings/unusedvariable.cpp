// Refused on purpose: where the build treats a warning in the project's code
// as an error (MIQATIX_WERROR, the tree that make test builds with the
// sanitizers), this unused variable must fail it (tests/CMakeLists.txt).
int warned()
{
    int unused = 0;
    return 1;
}

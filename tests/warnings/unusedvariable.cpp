// Refused on purpose: the build treats a warning in the project's code as an
// error, and this unused variable must fail it (tests/CMakeLists.txt).
int warned()
{
    int unused = 0;
    return 1;
}

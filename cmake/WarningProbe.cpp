// Compiled by the test TestBuildFailsOnAWarningInTheProjectsCode with the project's own flags:
// the unused variable must stop the compile, as a warning anywhere in the project's code does.
int warningProbe() {
    int unused = 0;
    return 0;
}

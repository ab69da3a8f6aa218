// The regsweep command.
int main() { return 0; }

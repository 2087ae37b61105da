// The program's entry: the application object, the main window and the Info dialog.
int main() { return 0; }

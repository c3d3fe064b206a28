// Links the layers below the display whole, with Qt Core alone (see
// src/CMakeLists.txt); it is built, never run.
int main() { return 0; }

// ZAV: a solitaire collection for X11.
int main(int, char **) { return 0; }

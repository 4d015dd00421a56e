/* Returns the constant 1, whatever happened before the call. */
int sample_value(void) { return 1; }

// A shared object that loads like the skin engine but exports none of its entry points.
extern "C" __attribute__((visibility("default"))) int pelmora_look_test_entry() { return 7; }

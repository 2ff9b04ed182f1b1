/* The floor under qorcalc-cli's cost: reads each line of standard input,
   converts every number in it (a run of digits and points) with strtold and
   prints one number per line, their sum. Nothing else of the calculator. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void) {
  static char line[4096];
  while (fgets(line, sizeof line, stdin) != NULL) {
    long double sum = 0;
    for (char* p = line; *p != '\0';) {
      if ((*p >= '0' && *p <= '9') || *p == '.') {
        char* end = p;
        sum += strtold(p, &end);
        p = end > p ? end : p + 1;
        while ((*p >= '0' && *p <= '9') || *p == '.') ++p;
      } else {
        ++p;
      }
    }
    printf("%Lg\n", sum);
  }
  return 0;
}

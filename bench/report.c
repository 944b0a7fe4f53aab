/* The same report as sum-demo, written by a plain C program through stdio:
 * the yardstick for sum-demo's start-up cost in doc/performance.md. */
#include <stdio.h>

int main(void)
{
    const char* eol = "\n\n";
    printf("Working With Templates%s", eol);
    printf("Your sum for two integers is : %d%s", 4 + 5, eol);
    printf("Your sum for two doubles is : %g%s", 5.5 + 6.5, eol);
    printf("Your full name is  : %s%s", "Kavro Tendil", eol);
    return 0;
}

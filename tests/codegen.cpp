// Compiled twice by same_code.cmake: once adding with sum(), once with the
// built-in +. Optimised, both must give the same assembly.
#include "sum.hpp"

#ifdef VIA_SUM
int add(int a, int b)
{
    return sum(a, b);
}
double add(double a, double b)
{
    return sum(a, b);
}
#else
int add(int a, int b)
{
    return a + b;
}
double add(double a, double b)
{
    return a + b;
}
#endif

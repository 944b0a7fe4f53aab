// Uses the parent's own sum and sum-demo's function template side by side.
#include "sum.hpp"

int parentSum(int a, int b);

int main()
{
    return parentSum(2, 3) == sum(2, 3) ? 0 : 1;
}

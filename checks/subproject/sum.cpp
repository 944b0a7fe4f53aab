// The parent's own sum, a library target of that name.
int parentSum(int a, int b)
{
    return a + b;
}

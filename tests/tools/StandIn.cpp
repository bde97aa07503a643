// A program that does nothing but end: put where the client must not start a
// program of its name (tests/gui/windows/MstscStartTest.cpp).
int main()
{
    return 0;
}

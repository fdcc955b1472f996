// cricket-desktop: the desktop program that plays the Android activity's role.
int main()
{
    return 0;
}

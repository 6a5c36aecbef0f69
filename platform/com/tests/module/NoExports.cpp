// A module without the entry points: loading it works, creating from it must fail cleanly.

extern "C" int comtestNothingHere()
{
    return 0;
}

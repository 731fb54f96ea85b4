/*
 * Every call gives the same image by reference, without a copy.
 */
#include "client/SplashImage.h"

const SplashImage& SplashImage::Current()
{
    return SplashImages::Huge;
}

/*
 * Picks the Huge picture as the one the front end shows.
 */
#include "client/frontend/SplashImage.h"

const SplashImage& SplashImage::Current()
{
    return SplashImages::Huge;
}

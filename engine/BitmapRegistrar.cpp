/*
 * Keeps one program-wide registrar pointer, null until set; replacing it deletes nothing.
 */
#include "engine/BitmapRegistrar.h"

namespace Brisk {
namespace {

BitmapRegistrar* g_registrar = nullptr;

}  // namespace

void SetBitmapRegistrar(BitmapRegistrar* registrar)
{
    g_registrar = registrar;
}

BitmapRegistrar* GetBitmapRegistrar()
{
    return g_registrar;
}

}  // namespace Brisk

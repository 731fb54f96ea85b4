/*
 * Holds the process-wide graphics host and sends error messages through it.
 */
#include "engine/GraphicsHost.h"

#include "platform/System.h"

namespace Brisk {
namespace {

GraphicsHost* g_host = nullptr;

}  // namespace

void SetGraphicsHost(GraphicsHost* host)
{
    g_host = host;
}

GraphicsHost* GetGraphicsHost()
{
    return g_host;
}

void ShowErrorMessage(const std::string& caption, const std::string& text)
{
    // The fallback lets errors show before a host is set.
    if (g_host)
        g_host->ShowErrorMessage(caption, text);
    else
        Platform::ShowMessageBox(caption, text);
}

}  // namespace Brisk

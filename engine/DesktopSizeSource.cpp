/*
 * Keeps the one process-wide desktop size source, null until installed; nothing here deletes it.
 */
#include "engine/DesktopSizeSource.h"

namespace Brisk {
namespace {

DesktopSizeSource* installedSource = nullptr;

}  // namespace

void InstallDesktopSizeSource(DesktopSizeSource* source)
{
    installedSource = source;
}

DesktopSizeSource* GetDesktopSizeSource()
{
    return installedSource;
}

}  // namespace Brisk

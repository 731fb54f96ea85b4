/*
 * Both switches are expanded from the one KV_SCREEN_KINDS list, so a screen added there gets its
 * number lookup and its log name without a change here.
 */
#include "ui/ScreenKind.h"

std::optional<ScreenKind> ScreenKindFromNumber(int32_t number)
{
    switch (number) {
#define KV_SCREEN_KIND_CASE(value, name)                                                                               \
    case value:                                                                                                         \
        return ScreenKind::name;
        KV_SCREEN_KINDS(KV_SCREEN_KIND_CASE)
#undef KV_SCREEN_KIND_CASE
    default:
        // 29 is in the list and so answers ScreenKind::Unused, not nullopt.
        return std::nullopt;
    }
}

const char* NameOf(ScreenKind kind)
{
    switch (kind) {
#define KV_SCREEN_KIND_NAME(value, name)                                                                               \
    case ScreenKind::name:                                                                                              \
        return #name;
        KV_SCREEN_KINDS(KV_SCREEN_KIND_NAME)
#undef KV_SCREEN_KIND_NAME
    }
    // Reached only by a value cast to ScreenKind that matches no listed kind.
    return "?";
}

/*
 * Gives the server's environment number for the explicitly set environment, else KorvEntry::env,
 * read anew at each call.
 */
#include "framework/net/rest/ClicentVo_Editor.h"

#include "framework/KorvEntry.h"

namespace KorvFramework::Network {

std::string ClicentVo_Editor::appEnv() const {
    return AppEnvFor(_env.value_or(KorvEntry::env));
}

} // namespace KorvFramework::Network

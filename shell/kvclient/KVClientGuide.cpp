// The news screen's setup: the galaxy's name, the export choice of "client.cfg" and
// the client's notice text (the guide itself is shell/session/ClientGuide).
#include "shell/services/ClientGameServices.h"
#include "shell/screens/NewsDesk.h"
#include "shell/kvclient/KVClient.h"
#include "shell/startup/ClientStartup.h"
#include "shell/session/GalaxyConnection.h"
#include "shell/session/GalaxyLogin.h"

#include <string>

NewsWndSetup KVClient::NewsSetup() const
{
    ClientGameServices* services = gameServices_.get();
    return NewsWndSetup {
        .world = services ? &services->Player() : nullptr,
        .galaxyName = login_->Chosen().name,
        .overwriteExport = startup_->ConfigSaysYes("overwrite_news_export"),
        .noticeText = [services] { return services ? services->NoticeText() : std::string(); },
        .keepNoticeText =
            [services](const std::string& text) {
                if (services)
                    services->SetNoticeText(text, 1);
            },
    };
}

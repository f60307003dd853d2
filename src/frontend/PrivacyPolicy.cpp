#include "frontend/PrivacyPolicy.h"

#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/Time.h"

namespace nextstop {

void PrivacyPolicy::Start() { Time::timeScale = 1; }

// No network test: the address goes to the system at once.
void PrivacyPolicy::PrivacyPolicyLink() { Application::OpenURL(Settings::text("privacyPolicyAddress2")); }

void PrivacyPolicy::describe(Describe<PrivacyPolicy>& d) {
    d.base<Behaviour>();
    d.method("PrivacyPolicyLink", &PrivacyPolicy::PrivacyPolicyLink);
}

}  // namespace nextstop

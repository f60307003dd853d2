#pragma once
// A second privacy-policy link (the setting "privacyPolicyAddress2").

#include "platform/Behaviour.h"
#include "platform/Reflection.h"

namespace nextstop {

class PrivacyPolicy : public Behaviour {
public:
    void Start() override;
    void PrivacyPolicyLink();

    static void describe(Describe<PrivacyPolicy>& d);
};

}  // namespace nextstop

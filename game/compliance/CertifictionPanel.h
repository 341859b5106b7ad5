#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/compliance/NetworkTime.h"

namespace game {

// The real-name certification panel: the form (legal name and ID number), its notices and
// buttons. A passed check of an adult stores "Adult" 1 and hides the panel; failed checks are
// counted per calendar day, and after the third one of a day the form refuses to send more.
// The check runs in the background; its outcome is applied on the main loop when it arrives.
// "Today" is network time in Beijing, never the device clock: without it the check waits.
class CertifictionPanel : public eng::Behaviour {
  public:
    static constexpr const char* kPath = "/idcheck/Post";
    static constexpr const char* kMethod = "POST";
    static constexpr const char* kPolicyPath = "/zhengce/zhengceku/2021-09/01/content_5634661.htm";
    static constexpr std::size_t kIdLength = 18;
    // These answers are a few hundred bytes; anything near this is no answer of the service.
    static constexpr std::size_t kAnswerBytes = 256 * 1024;
    static constexpr const char* kCheckUnavailable = "暂时无法连接认证服务，请稍后再试。";
    static constexpr const char* kTimeUnavailable = "暂时无法获取网络时间，认证稍后再试。";

    std::string_view TypeName() const override { return "CertifictionPanel"; }

    void Awake() override;
    void Start() override;

    void Init(bool _isHoliday, bool _isAllowedTimePeriod);
    void submit();
    void UpdateVerifyTime();
    eng::Task<> VerifyCore(std::string cardNo, std::string realName);
    // Raises an EngineError for an answer that cannot be used; nothing is changed then.
    void ParseResult(const std::string& _result);
    void SetAddictionData(int _code, const std::string& _birthday);
    // Raises an EngineError for a birthday that is not a date.
    bool CheckAdult(const std::string& _birthday) const;

    void FirstConfirm();
    void SecondConfirm();
    void NonFinishTipConfirm();
    void ChildQuit();
    void OnClickDetailInfo();
    void HideComplete();
    void HideIDWindow();
    void HideNameWindow();
    void Hide();

    // The form body; both values are form-encoded.
    static std::string RequestBody(std::string_view cardNo, std::string_view realName);
    bool checkInFlight() const { return checkInFlight_; }
    // The minors' notice over everything, with a line under it (empty for none).
    void ShowMinorNotice(const std::string& status);

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("allWinParent", &CertifictionPanel::allWinParent)
            .Field("nameInput", &CertifictionPanel::nameInput)
            .Field("idInput", &CertifictionPanel::idInput)
            .Field("firstTip", &CertifictionPanel::firstTip)
            .Field("SecondTip", &CertifictionPanel::SecondTip)
            .Field("NonFinishTip", &CertifictionPanel::NonFinishTip)
            .Field("NonAdultTip", &CertifictionPanel::NonAdultTip)
            .Field("CertifictionWindow", &CertifictionPanel::CertifictionWindow)
            .Field("IDNotCorrectWindow", &CertifictionPanel::IDNotCorrectWindow)
            .Field("NameNotCorrectWindow", &CertifictionPanel::NameNotCorrectWindow)
            .Field("SubmitBtn", &CertifictionPanel::SubmitBtn)
            .Field("testJson", &CertifictionPanel::testJson)
            .Field("CheckStatus", &CertifictionPanel::CheckStatus)
            .Field("NonAdultStatus", &CertifictionPanel::NonAdultStatus)
            .Operation("submit", &CertifictionPanel::submit)
            .Operation("FirstConfirm", &CertifictionPanel::FirstConfirm)
            .Operation("SecondConfirm", &CertifictionPanel::SecondConfirm)
            .Operation("NonFinishTipConfirm", &CertifictionPanel::NonFinishTipConfirm)
            .Operation("ChildQuit", &CertifictionPanel::ChildQuit)
            .Operation("OnClickDetailInfo", &CertifictionPanel::OnClickDetailInfo)
            .Operation("HideComplete", &CertifictionPanel::HideComplete)
            .Operation("HideIDWindow", &CertifictionPanel::HideIDWindow)
            .Operation("HideNameWindow", &CertifictionPanel::HideNameWindow)
            .Operation("Hide", &CertifictionPanel::Hide);
    }

    eng::Ref<eng::GameObject> allWinParent;
    eng::Ref<eng::InputField> nameInput;
    eng::Ref<eng::InputField> idInput;
    eng::Ref<eng::GameObject> firstTip;
    eng::Ref<eng::GameObject> SecondTip;
    eng::Ref<eng::GameObject> NonFinishTip;
    eng::Ref<eng::GameObject> NonAdultTip;
    eng::Ref<eng::GameObject> CertifictionWindow;
    eng::Ref<eng::GameObject> IDNotCorrectWindow;
    eng::Ref<eng::GameObject> NameNotCorrectWindow;
    eng::Ref<eng::Button> SubmitBtn;
    std::string testJson;
    bool isHoliday = false;
    bool isAllowedTimePeriod = false;
    eng::Ref<eng::Text> CheckStatus;     // under the form: why a check cannot be made now
    eng::Ref<eng::Text> NonAdultStatus;  // under the minors' notice
    NetworkTime networkTime;

  private:
    void SaveAnswer(int _code, const std::string& _birthday);
    eng::Task<> Attempt(std::string cardNo, std::string realName);
    eng::Task<> FetchNetworkTime();
    eng::DateTime Today() const;
    void TellMinor();
    void SetCheckStatus(const std::string& text);
    void Show(const eng::Ref<eng::GameObject>& part, bool visible);
    void SetChecking(bool checking);

    bool checkInFlight_ = false;
    bool minorVerified_ = false;
};

}  // namespace game

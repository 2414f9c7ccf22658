#include "foundation/output/Output.h"
#include "game/master/ForceFeedback.h"

ForceFeedback::RumbleEvent::RumbleEvent(float duration, float leftStrength, float rightStrength, float fadeOutDuration,
                                        float fadeInDuration, bool pulse, float pulsePauseDuration, float pulseDuration,
                                        bool continuous)
    : PulseActive(pulse),
      Pulse(pulse),
      FadeOut(fadeOutDuration > 0.0f),
      FadeIn(fadeInDuration > 0.0f),
      Time(duration),
      TimePulse(pulseDuration),
      TimeFadeIn(fadeInDuration),
      TimeFadeOut(fadeOutDuration),
      Duration(duration),
      PulseDuration(pulseDuration),
      FadeOutDuration(fadeOutDuration),
      FadeInDuration(fadeInDuration),
      PulsePauseDuration(pulsePauseDuration),
      StrengthL(leftStrength),
      StrengthR(rightStrength)
{
    if (duration <= 0.0f)
    {
        Continuous = true;
        CommonTools::Output::WarningMsg("RumbleEvent: negative time value supplied, Continuous mode will be used.");
    }
    if (continuous)
        Continuous = true;

    if (!Continuous && FadeOut)
    {
        StartFadeStrL = StrengthL;
        StartFadeStrR = StrengthR;
    }
    if (FadeIn)
    {
        OriginalStrengthL = StrengthL;
        OriginalStrengthR = StrengthR;
        StrengthL = 0.0f;
        StrengthR = 0.0f;
    }
    if (Continuous && FadeOut)
    {
        FadeOut = false;
        CommonTools::Output::WarningMsg("RumbleEvent: Both Continuous and Fadeout modes specified, Continuous mode will be used.");
    }
}

void ForceFeedback::RumbleEvent::StartFadeOut(float fadeDuration)
{
    // The fade starts now and lasts fadeDuration: the event's time is up, so the next update fades it.
    // (Keeping the fade length as time still to hold would run the rumble at full strength first.)
    Time = 0.0f;
    TimeFadeOut = fadeDuration;
    FadeOutDuration = fadeDuration;
    FadeOut = true;
    // A fade-in in progress stops where it is; the fade-out starts from there.
    FadeIn = false;
    Pulse = false;
    Continuous = false;
    StartFadeStrL = StrengthL;
    StartFadeStrR = StrengthR;
}

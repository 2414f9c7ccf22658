/*
 * Exercises the voice and token pools of the audio manager: taking, stealing, releasing and
 * refilling them. A started sound is named by a token and an id together, and a token answers with
 * a voice just while the id still matches, which is how the tests see that a sound has been
 * released. Releasing a sound lets it fade first, so tests step some frames before they expect a
 * full pool. The last two tests count heap allocations once the pools are warm.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "support/AllocationCounter.h"
#include "tests/audio/ZaltAudioFixture.h"

using namespace QuorvEngine;
using Level = ZaltAudioManager::ePriorityLevel;
using Status = ZaltAudioVoice::ePlayStatus;

using ZaltAudioManagerTest = ZaltAudioFixture;

TEST_F(ZaltAudioManagerTest, ThePoolsAreMadeUpFrontAndALaterInstanceStaysIdle)
{
    EXPECT_EQ(m_audio->freeVoiceCount(), 32u);
    EXPECT_EQ(m_audio->freeTokenCount(), 32u);
    Entity* parent = m_audio->audioParent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->name(), "ZaltAudioManagerVoices");
    EXPECT_EQ(parent->scene(), m_engine->entryScene());
    ASSERT_EQ(parent->transform()->childCount(), 32);
    Entity* voiceObject = parent->transform()->GetChild(0)->entity();
    EXPECT_EQ(voiceObject->name(), "AudioVoice");
    // An idle voice's object is switched off and waits under the common parent with its source
    // already attached.
    EXPECT_FALSE(voiceObject->activeSelf());
    EXPECT_NE(voiceObject->GetComponent<ZaltAtomSource>(), nullptr);

    auto* second = Entity::Create("Audio2", m_engine->entryScene())->AddComponent<ZaltAudioManager>();
    EXPECT_EQ(ZaltAudioManager::s_audioManager, m_audio);
    ZaltAudioManager::PlayToken* token = nullptr;
    // The later instance refuses with id 0 and leaves the token null, the same answer as for any
    // refused request.
    EXPECT_EQ(second->PlaySound(Request("Bed"), token, 0, 0, 0.0f, false), 0u);
    EXPECT_EQ(token, nullptr);
    // Destroying the idle instance must not clear the static pointer, which belongs to the first
    // one; the start below shows that the first still plays.
    DestroyImmediate(second->entity());
    EXPECT_EQ(ZaltAudioManager::s_audioManager, m_audio);
    EXPECT_NE(Start("Bed", token), 0u);
}

// With all 32 voices busy a request may only take a less important voice, the first of the least
// important level.
TEST_F(ZaltAudioManagerTest, AFullPoolGivesWayOnlyToMoreImportantRequests)
{
    struct Case
    {
        std::vector<Level> busy;  // levels of the 32 voices, repeating the last
        Level request;
        int32_t taken;  // index of the voice taken, -1 none
    };
    // In the first row voice 0 is Medium and 1 to 31 are Low, so a High request takes index 1. In
    // the third a Medium request passes over the Medium voice at 1 and takes the Low one at 2. The
    // last three rows hold nothing strictly below the request, so it is refused.
    const Case cases[] = {
        {{Level::Medium, Level::Low, Level::Low}, Level::High, 1},
        {{Level::High, Level::Medium, Level::High, Level::Medium}, Level::High, 1},
        {{Level::High, Level::Medium, Level::Low, Level::Medium}, Level::Medium, 2},
        {{Level::High, Level::Medium}, Level::Medium, -1},
        {{Level::Low}, Level::Low, -1},
        {{Level::High}, Level::High, -1},
    };
    for (const Case& c : cases)
    {
        std::vector<ZaltAudioManager::PlayToken*> tokens(32, nullptr);
        std::vector<uint32_t> ids(32, 0);
        // The index stops at the last entry: with four levels, voices 3 to 31 all use the fourth.
        for (size_t i = 0; i < 32; ++i)
            ids[i] = Start("Bed", tokens[i], 0.0f, c.busy[std::min(i, c.busy.size() - 1)]);
        ASSERT_EQ(m_audio->activeVoices().size(), 32u);
        // A copy in start order, because taking a voice changes the active list and c.taken refers
        // to the order before that.
        std::vector<ZaltAudioVoice*> before = m_audio->activeVoices();
        ZaltAudioManager::PlayToken* token = nullptr;
        uint32_t id = Start("Short", token, 0.0f, c.request);
        if (c.taken < 0)
        {
            EXPECT_EQ(id, 0u);
            EXPECT_EQ(token, nullptr);
        }
        else
        {
            ASSERT_NE(id, 0u);
            // The same voice object now answers to the new id, so the pool has not grown.
            EXPECT_EQ(token->GetVoice(id), before[size_t(c.taken)]);
            EXPECT_EQ(tokens[size_t(c.taken)]->GetVoice(ids[size_t(c.taken)]), nullptr) << "the taken sound's token is released";
        }
        EXPECT_EQ(m_audio->activeVoices().size(), 32u);
        // This includes the taken sound, whose token is already released. Freeing it again under
        // its old id must not put anything back twice, which the counts of 32 below check. After a
        // refused request the last call passes a null token and id 0.
        for (size_t i = 0; i < 32; ++i)
            ZaltAudioManager::FreeToken(tokens[i], ids[i]);
        ZaltAudioManager::FreeToken(token, id);
        // Freed sounds fade before their voices return; 0.2 s is enough for that, and the next
        // case needs a full pool.
        Frames(6);
        ASSERT_EQ(m_audio->freeVoiceCount(), 32u);
        ASSERT_EQ(m_audio->freeTokenCount(), 32u);
    }
}

TEST_F(ZaltAudioManagerTest, PassingALiveTokenStopsItsSoundFirstAndAStaleIdLeavesIt)
{
    ZaltAudioManager::PlayToken* slot = nullptr;
    uint32_t first = Start("Bed", slot);
    ZaltAudioVoice* firstVoice = slot->GetVoice(first);
    ASSERT_NE(firstVoice, nullptr);
    // The id matches the sound in slot, so that sound is stopped and slot receives the new one.
    uint32_t second = m_audio->PlaySound(Request("Short"), slot, first, 0, 0.0f, false);
    ASSERT_NE(second, 0u);
    EXPECT_TRUE(firstVoice->IsState(Status::kStopping));
    EXPECT_LT(firstVoice->fadeLength(), 0.0f) << "the quick kill fade";

    // A copy of the pointer: PlaySound rewrites other, while slot keeps pointing at the token of
    // the second sound.
    ZaltAudioManager::PlayToken* other = slot;
    ZaltAudioVoice* secondVoice = slot->GetVoice(second);
    // No sound has been given this id, so the token counts as stale and its sound plays on.
    uint32_t third = m_audio->PlaySound(Request("Bed"), other, second + 1000, 0, 0.0f, false);
    ASSERT_NE(third, 0u);
    EXPECT_NE(other, slot) << "a new token for the new sound";
    EXPECT_FALSE(secondVoice->IsState(Status::kStopping));
    EXPECT_EQ(slot->GetVoice(second), secondVoice);
}

TEST_F(ZaltAudioManagerTest, BlockedSoundsLetOnlyExemptCuesThroughPlaySound)
{
    // Besides stopping what plays, this blocks new sounds until startAllSounds.
    m_audio->StopAllSounds(false);
    ZaltAudioManager::PlayToken* token = nullptr;
    EXPECT_NE(Start("Witches", token), 0u);
    ZaltAudioManager::PlayToken* other = nullptr;
    EXPECT_EQ(Start("Bed", other), 0u);
    // Even an exempt cue is refused here: the exemption applies to PlaySound and not to the
    // fire-and-forget Play, so the count stays at 1.
    m_audio->Play(Request("Witches"), 0, 0.0f, false);
    EXPECT_EQ(m_audio->activeVoices().size(), 1u);

    m_audio->startAllSounds();
    EXPECT_NE(Start("Bed", other), 0u);
    m_audio->Play(Request("Witches"), 0, 0.0f, false);
    // The first Witches, the Bed and the Witches from Play, which is accepted now that the block
    // is lifted.
    EXPECT_EQ(m_audio->activeVoices().size(), 3u);
    EXPECT_TRUE(m_audio->isSoundPlaying(Request("Bed")));
    EXPECT_FALSE(m_audio->isSoundPlaying(Request("Short")));
}

TEST_F(ZaltAudioManagerTest, IdsRiseByOnePerStartAndSkipZero)
{
    // Two below the largest 32-bit value. The counter is raised before use, giving 4294967294 and
    // 4294967295; the next step wraps to 0, which means "not started", so it moves on to 1.
    ZaltAudioVoice::s_instanceToken = 4294967293u;
    std::vector<uint32_t> ids;
    for (int32_t i = 0; i < 3; ++i)
    {
        ZaltAudioManager::PlayToken* token = nullptr;
        ids.push_back(Start("Bed", token));
    }
    EXPECT_EQ(ids, (std::vector<uint32_t>{4294967294u, 4294967295u, 1u}));
}

TEST_F(ZaltAudioManagerTest, TheStoryExemptsVoicesByCueAndStopSoundReleasesAnExemptOne)
{
    ZaltAudioManager::PlayToken* a = nullptr;
    ZaltAudioManager::PlayToken* b = nullptr;
    ZaltAudioManager::PlayToken* bed = nullptr;
    uint32_t idA = Start("Witches", a);
    uint32_t idB = Start("Witches", b);
    Start("Bed", bed);
    ZaltAudioVoice* voiceA = a->GetVoice(idA);
    ZaltAudioVoice* voiceB = b->GetVoice(idB);

    // The whole text is compared with the cue name, so neither two names in one string nor a
    // trailing space matches anything. Case is ignored, and a match exempts all active voices of
    // that cue.
    m_audio->AddToExemptionList("Witches Bed");
    m_audio->AddToExemptionList("Witches ");
    EXPECT_FALSE(m_audio->IsExempt(voiceA));
    m_audio->AddToExemptionList("WITCHES");
    EXPECT_TRUE(m_audio->IsExempt(voiceA));
    EXPECT_TRUE(m_audio->IsExempt(voiceB));
    EXPECT_FALSE(m_audio->IsExempt(bed->m_tokenVoice));

    // The search runs from the last voice: b is released (and stopped) and a plays on untouched.
    m_audio->StopSound("Witches", 1.0f);
    EXPECT_EQ(b->GetVoice(idB), nullptr);
    EXPECT_TRUE(voiceB->IsState(Status::kStopping));
    EXPECT_FALSE(voiceA->IsState(Status::kStopping));
    EXPECT_TRUE(m_audio->IsExempt(voiceA));
    EXPECT_EQ(a->GetVoice(idA), voiceA);
}

TEST_F(ZaltAudioManagerTest, AVoiceDestroyedWithItsFollowedObjectIsReplaced)
{
    Entity* actor = Entity::Create("Actor", m_engine->entryScene());
    ZaltAudioManager::ZaltPlayParams request = Request("Bed");
    request.FollowObject = actor;
    ZaltAudioManager::PlayToken* token = nullptr;
    uint32_t id = m_audio->PlaySound(request, token, 0, 0, 0.0f, false);
    ASSERT_NE(id, 0u);
    // The voice's object hangs under the followed object, so destroying the actor destroys the
    // voice with it.
    EXPECT_EQ(token->GetVoice(id)->AudioSource()->entity()->parent(), actor);
    Destroy(actor);
    Frames(2);
    EXPECT_EQ(token->GetVoice(id), nullptr);
    // The lost voice is made up for by a new one; otherwise the pool would shrink with each
    // destroyed actor.
    EXPECT_EQ(m_audio->freeVoiceCount(), 32u);
    EXPECT_EQ(m_audio->freeTokenCount(), 32u);
    std::vector<ZaltAudioManager::PlayToken*> tokens(32, nullptr);
    // Starting all 32 shows that the replacement can really play and that no slot still points at
    // the destroyed voice.
    for (auto& each : tokens)
        EXPECT_NE(Start("Bed", each), 0u);
    EXPECT_EQ(m_audio->audioParent()->transform()->childCount(), 32);
}

// A voice freed while it is not active is reported and not queued again: queued twice, two later
// requests would share it.
TEST_F(ZaltAudioManagerTest, FreeingAnIdleVoiceReportsAndDoesNotQueueItTwice)
{
    ZaltAudioManager::PlayToken* token = nullptr;
    uint32_t id = Start("Bed", token);
    ZaltAudioVoice* voice = token->GetVoice(id);
    // Freed directly and not through its token; the token must be released along with it, or it
    // would go on naming a voice that another sound may take.
    m_audio->FreeAudioVoice(voice);
    EXPECT_EQ(m_audio->freeVoiceCount(), 32u);
    EXPECT_EQ(token->GetVoice(id), nullptr);
    m_audio->FreeAudioVoice(voice);
    EXPECT_TRUE(m_output.HasError("Tried to remove a non active voice: ZaltAudioManager.FreeAudioVoice"));
    EXPECT_EQ(m_audio->freeVoiceCount(), 32u);
    m_audio->FreeAudioVoice(nullptr);
    EXPECT_TRUE(m_output.HasWarning("tried to free a null voice"));

    std::vector<ZaltAudioManager::PlayToken*> tokens(32, nullptr);
    std::vector<ZaltAudioVoice*> voices;
    for (auto& each : tokens)
    {
        uint32_t started = Start("Bed", each);
        ASSERT_NE(started, 0u);
        voices.push_back(each->GetVoice(started));
    }
    // After sorting, equal pointers would be neighbours, so std::unique returning the end means
    // that no voice was handed out twice.
    std::sort(voices.begin(), voices.end());
    EXPECT_EQ(std::unique(voices.begin(), voices.end()), voices.end());
}

TEST_F(ZaltAudioManagerTest, PausingATokenPausesItsSourceAndAnEndedSoundReturnsToThePool)
{
    ZaltAudioManager::PlayToken* token = nullptr;
    uint32_t id = Start("Short", token);
    Frames(1);
    m_audio->PauseSound(token, id);
    EXPECT_TRUE(token->GetVoice(id)->isPaused());
    EXPECT_TRUE(token->GetVoice(id)->IsState(Status::kPaused));
    // Two seconds, twice the length of the cue, so it would have ended if pausing did not hold its
    // time.
    Frames(60);
    EXPECT_EQ(m_audio->activeVoices().size(), 1u) << "a paused sound does not end";
    m_audio->UnpauseSound(token, id);
    EXPECT_TRUE(token->GetVoice(id)->IsState(Status::kPlaying));
    // About 0.97 s of the cue is left after the single frame played before the pause; 40 frames
    // are 1.33 s.
    Frames(40);
    EXPECT_TRUE(m_audio->activeVoices().empty());
    EXPECT_EQ(token->GetVoice(id), nullptr);
    EXPECT_EQ(m_audio->freeTokenCount(), 32u);
}

TEST_F(ZaltAudioManagerTest, PlayAndFreeCyclesAllocateNothing)
{
    ZaltAudioManager::PlayToken* token = nullptr;
    // One full cycle before counting, so memory taken on first use does not show up in the result.
    uint32_t id = Start("Bed", token);
    ZaltAudioManager::FreeToken(token, id);
    Frames(6);
    BrimorTest::AllocationCounter counter;
    for (int32_t i = 0; i < 5; ++i)
    {
        id = Start("Bed", token);
        Frames(2);
        ZaltAudioManager::FreeToken(token, id);
        // Time for the fade to finish, so that the next round starts with the voice back in the
        // pool.
        Frames(5);
    }
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(m_audio->freeVoiceCount(), 32u);
}

// Footsteps (the quay's sheet of effects): short cues of long names, played fire-and-forget step after
// step. The pool hands out its voices in turn, so each of them takes a long name for the first time in
// its turn; once the manager has played the cues once, no step takes anything from the heap, however
// many voices it goes through.
TEST_F(ZaltAudioManagerTest, FootstepsPlayedOnAWarmManagerAllocateNothing)
{
    WriteSheet("Quay/SFX", R"({ "cues": [ { "id": 1, "name": "Quenna_Footstep_Wet_Cobbles_01", "length": 100 },
                                          { "id": 2, "name": "Quenna_Footstep_Wet_Cobbles_02", "length": 100 } ] })");
    m_audio->loadAll("Quay", "", false);
    Frames(2);
    ZaltAudioManager::ZaltPlayParams step = Request("Quenna_Footstep_Wet_Cobbles_01");
    // Both cues are played once up front; whatever a cue needs on its first play is taken here,
    // outside the count.
    m_audio->Play(step, 0, 0.0f, false);
    ASSERT_EQ(m_audio->activeVoices().size(), 1u) << ::testing::PrintToString(m_output.Errors());
    step.ClipName = "Quenna_Footstep_Wet_Cobbles_02";
    m_audio->Play(step, 0, 0.0f, false);
    Frames(10);
    ASSERT_TRUE(m_audio->activeVoices().empty());

    int64_t allocations = 0;
    int32_t heard = 0;
    // Two rounds of the pool, so the steps go well past the voices used in the warm-up.
    for (int32_t i = 0; i < 2 * ZaltAudioManager::s_maxVoices; ++i)
    {
        step.ClipName = i % 2 == 0 ? "Quenna_Footstep_Wet_Cobbles_01" : "Quenna_Footstep_Wet_Cobbles_02";
        // Created after the name is assigned, so the test's own string work is not counted.
        BrimorTest::AllocationCounter counter;
        m_audio->Play(step, 0, 0.0f, false);
        // The step before has the other name, and the one before that started 4 frames (133 ms)
        // ago and has ended after 100 ms. A match is therefore the step just played, counted once.
        for (const ZaltAudioVoice* voice : m_audio->activeVoices())
            heard += voice->cueName() == step.ClipName ? 1 : 0;
        Frames(2);
        allocations += counter.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(heard, 2 * ZaltAudioManager::s_maxVoices) << "every step is played";
}

#pragma once

#include <cstdint>

// When the player's choices go to the service. They are uploaded at the end of every level; while an
// upload is owed (a choice was recorded since the service last took or refused one), the next batch
// of metrics that the service accepts, the sign that it is back, brings one more upload.
class ChoiceUploads
{
public:
    static void ChoiceRecorded();
    static void LevelFinished();
    static void UploadSent();
    // 2xx and 4xx settle what was sent; anything else (no answer, 5xx) leaves it owed.
    static void UploadAnswered(uint32_t status);
    // Subscribed to the metric appender's accepted batches.
    static void MetricsAccepted();
    static bool Owed() { return s_owed; }
    static void ResetForTests();

private:
    static void Upload();

    static inline bool s_owed = false;
    static inline bool s_inFlight = false;
    // A choice recorded after the upload on its way was made is not settled by its answer.
    static inline bool s_recordedSinceSend = false;
};

/*
 * Copies an HTTP task's request and callbacks for cloning, and tells two requests apart by URL,
 * tag and post data.
 */
#include "HTTPTask.h"

void THTTPTask::Assign(const TPoolTask &Source)
{
    TPoolTask::Assign(Source);
    const auto *source = dynamic_cast<const THTTPTask *>(&Source);
    if (!source)
        return;
    FURL = source->FURL;
    // ResponseData and ResponseCode are not copied: the copy carries the request, not its answer.
    FPostData = source->FPostData;
    FTag = source->FTag;
    FBodyFile = source->FBodyFile;
    FKeepErrorPage = source->FKeepErrorPage;
    FOnUploadStatus = source->FOnUploadStatus;
    FOnDownloadStatus = source->FOnDownloadStatus;
    FOnPrepareClient = source->FOnPrepareClient;
}

bool THTTPTask::IsSame(const TPoolTask &Other) const
{
    const auto *other = dynamic_cast<const THTTPTask *>(&Other);
    // Two optionals are equal when both are empty or both hold equal bytes, so a GET never matches
    // a POST to the same URL.
    return other && other->FURL == FURL && other->FTag == FTag && other->FPostData == FPostData;
}

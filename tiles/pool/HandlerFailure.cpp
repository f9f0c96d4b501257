/*
 * Runs a procedure and turns any exception it throws into a logged warning, or, for an EKxError
 * under ShowUser, into an error message shown to the user.
 */
#include "HandlerFailure.h"

#include "KxError.h"
#include "UserMessages.h"

#include <QtGlobal>

#include <exception>

void RunGuarded(const std::function<void()> &Procedure, const char *What, TFailureReport Report)
{
    try {
        Procedure();
    } catch (const EKxError &Error) {
        if (Report == TFailureReport::ShowUser)
            ShowUserMessage(TUserMessageKind::Error, Error.Message());
        else
            qWarning("Torvix: %s failed: %s", What, Error.what());
    } catch (const std::exception &Error) {
        // Exceptions other than EKxError are only logged, even under ShowUser.
        qWarning("Torvix: %s failed: %s", What, Error.what());
    } catch (...) {
        qWarning("Torvix: %s failed with an unknown exception", What);
    }
}

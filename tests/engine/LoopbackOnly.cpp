// The engine's tests fetch tiles from servers on this machine only. For the whole run
// every other host is reached through a proxy on 127.0.0.1 that notes the request line and
// closes the connection: nothing leaves the machine (the host is not even looked up), and
// the test during which a request was noted fails with it.
#include "HttpProxySettings.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

class TRequestTrap {
public:
    bool Start()
    {
        FSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (FSocket < 0 || ::bind(FSocket, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::listen(FSocket, 64) != 0 || ::getsockname(FSocket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return false;
        FPort = ntohs(address.sin_port);
        FThread = std::thread([this] { Serve(); });
        return true;
    }

    void Stop()
    {
        if (FSocket >= 0)
            ::shutdown(FSocket, SHUT_RDWR); // wakes the accept
        if (FThread.joinable())
            FThread.join();
        if (FSocket >= 0)
            ::close(FSocket);
        FSocket = -1;
    }

    int Port() const { return FPort; }

    std::vector<std::string> TakeRequests()
    {
        const std::lock_guard lock(FMutex);
        return std::exchange(FRequests, {});
    }

private:
    void Serve()
    {
        for (;;) {
            const int client = ::accept4(FSocket, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                return;
            const timeval wait{1, 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            char buffer[512];
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            std::string line(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
            line = line.substr(0, line.find_first_of("\r\n"));
            {
                const std::lock_guard lock(FMutex);
                FRequests.push_back(line.empty() ? std::string("(a connection without a request)") : line);
            }
            ::close(client);
        }
    }

    int FSocket = -1;
    int FPort = 0;
    std::thread FThread;
    std::mutex FMutex;
    std::vector<std::string> FRequests;
};

TRequestTrap Trap;

class TFailTestsThatLeaveTheMachine : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        // The map control waits for every tile worker before it goes, so a test's
        // requests have all been noted by its end.
        for (const std::string &request : Trap.TakeRequests())
            ADD_FAILURE() << "a request for a host not on this machine: " << request;
    }
};

class TLoopbackOnly : public ::testing::Environment {
    void SetUp() override
    {
        ASSERT_TRUE(Trap.Start());
        setenv("no_proxy", "127.0.0.1,localhost,::1", 1); // libcurl connects to these directly
        SetHttpProxySettings({QStringLiteral("127.0.0.1"), QString::number(Trap.Port()), {}, {}});
    }
    void TearDown() override
    {
        ClearHttpProxySettings();
        Trap.Stop();
    }
};

[[maybe_unused]] const bool LoopbackOnly = [] {
    ::testing::AddGlobalTestEnvironment(new TLoopbackOnly);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TFailTestsThatLeaveTheMachine);
    return true;
}();

} // namespace

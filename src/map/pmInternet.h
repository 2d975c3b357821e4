#pragma once
// The on-line test of the map panel and of start-up.
//
// pmIsInternetConnected asks the connectivity monitor first (QNetworkInformation,
// default backend, loaded once): Disconnected, Local and Site answer false at
// once, without a request. Online, Unknown, or no backend at all, lead to a GET
// of the tile server's home page (pmMapCheckUrl()): true when the first body
// bytes of a 2xx/3xx answer arrive, or the answer ends without error.
//
// The request runs on a worker thread; the caller blocks without an event loop
// (no input, timer or script callback runs meanwhile) and gets its answer at
// most 2 s after the call, whatever the name lookup or the server does.
// A check that ended less than 3 s before is reused instead of blocking again.

#include <QNetworkInformation>

#include <chrono>
#include <functional>
#include <optional>

bool pmIsInternetConnected();

// Where the reachability comes from; nullopt stands for "no backend". An empty
// function restores the default (QNetworkInformation). Also forgets the last
// answer.
using ReachabilitySource = std::function<std::optional<QNetworkInformation::Reachability>()>;
void pmSetReachabilitySource(ReachabilitySource source);

// Forgets the last answer, so the next call checks again.
void pmForgetInternetCheck();

// Longest time a call may block.
inline constexpr std::chrono::milliseconds kInternetCheckLimit { 2000 };

#pragma once

#include "engine/core/Routine.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/WebRequests.h"

namespace eng {

// Starts the request and hands back its answer as something a routine can wait for:
//
//   const HttpResponse response = co_await Send(requests, HttpRequest::Get(url));
//
// The routine resumes in the routine step of the frame whose poll finished the request (with a
// NetSystem installed, the same frame). Every outcome, errors included, arrives as a response;
// only a request the WebRequests refuse to start raises, from Send itself.
Pending<HttpResponse> Send(WebRequests& requests, HttpRequest request);
// The same; `started` receives the request's id, for its progress.
Pending<HttpResponse> Send(WebRequests& requests, HttpRequest request, RequestId& started);

}  // namespace eng

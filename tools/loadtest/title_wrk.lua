-- wrk script: POSTs one PlayFab call with the session ticket from the environment.
--   TITLE_TICKET  session ticket (required)
--   TITLE_OP      operation, default GetPlayerStatistics
--   TITLE_BODY    JSON body, default {}
local ticket = os.getenv("TITLE_TICKET")
local op = os.getenv("TITLE_OP") or "GetPlayerStatistics"
local body = os.getenv("TITLE_BODY") or "{}"

wrk.method = "POST"
wrk.path = "/Client/" .. op
wrk.body = body
wrk.headers["Content-Type"] = "application/json"
wrk.headers["X-Authorization"] = ticket

function done(summary, latency, requests)
   io.write(string.format("requests/s %.0f  p50 %.2f ms  p99 %.2f ms  errors %d\n",
      summary.requests / (summary.duration / 1e6), latency:percentile(50) / 1000,
      latency:percentile(99) / 1000, summary.errors.status + summary.errors.connect + summary.errors.read +
      summary.errors.write + summary.errors.timeout))
end

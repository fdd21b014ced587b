-- The replies kept for the resends of writes are their users', by the client's request id:
-- a reply lost, the session ended and the call sent again after a new log-in is answered
-- from the kept reply, not written twice. They go by age alone (an hour), through the index
-- of their times, so that keeping many costs a write nothing. A database made before kept
-- them by session (the server made that table itself): its rows move over.
CREATE TABLE IF NOT EXISTS qiro_request_reply (session_hash TEXT NOT NULL, request_id TEXT NOT NULL,
    user_id INTEGER NOT NULL, body_hash TEXT NOT NULL, reply TEXT NOT NULL, answered INTEGER NOT NULL,
    PRIMARY KEY (session_hash, request_id));
CREATE TABLE qiro_request_reply_by_user (user_id INTEGER NOT NULL, request_id TEXT NOT NULL,
    body_hash TEXT NOT NULL, reply TEXT NOT NULL, answered INTEGER NOT NULL,
    PRIMARY KEY (user_id, request_id));
INSERT OR REPLACE INTO qiro_request_reply_by_user (user_id, request_id, body_hash, reply, answered)
    SELECT user_id, request_id, body_hash, reply, answered FROM qiro_request_reply ORDER BY answered;
DROP TABLE qiro_request_reply;
ALTER TABLE qiro_request_reply_by_user RENAME TO qiro_request_reply;
CREATE INDEX qiro_request_reply_answered ON qiro_request_reply (answered);

-- Background jobs that calls start on the server without waiting for them, the
-- notifications a finished job leaves on its channel (the channel is the job id), and
-- the channels users listen on. Jobs and notifications belong to the user whose
-- session started the job; no other user sees them.

CREATE TABLE server_job (
    job_id    VARCHAR2(200) PRIMARY KEY,
    user_id   INTEGER NOT NULL REFERENCES users (user_id),
    states    CLOB NOT NULL,              -- JSON array: the state each "jobs.state" reports in turn; the last one stays
    state_pos INTEGER NOT NULL DEFAULT 0, -- index of the state the next ask reports
    result    CLOB,                       -- JSON value notified as ["result", value] when the job finishes
    notified  VARCHAR2(1),                -- 'y' once the result notification was queued
    created   DATE NOT NULL
);

CREATE TABLE server_notification (
    notification_id INTEGER PRIMARY KEY,
    user_id         INTEGER NOT NULL REFERENCES users (user_id),
    channel         VARCHAR2(200) NOT NULL,
    data            CLOB NOT NULL -- JSON array: element 0 the kind, element 1 the value
);
CREATE INDEX server_notification_channel ON server_notification (user_id, channel);

-- A user's subscriptions hold for all of the user's sessions, so that a client can
-- subscribe on its poll session and collect on its main session.
CREATE TABLE notification_subscription (
    user_id INTEGER NOT NULL REFERENCES users (user_id),
    channel VARCHAR2(200) NOT NULL,
    PRIMARY KEY (user_id, channel)
);

-- The accounting back end's clerks: a login name that may log in to accounting, with
-- its accounting user id (UGYI_BEJELENTKEZHET_E).
CREATE TABLE accounting_user (
    accounting_user_id INTEGER PRIMARY KEY,
    login_name         VARCHAR2(64) NOT NULL UNIQUE COLLATE NOCASE,
    deleted            VARCHAR2(1)
);
INSERT INTO accounting_user (accounting_user_id, login_name) VALUES (1, 'admin');
INSERT INTO accounting_user (accounting_user_id, login_name) VALUES (12, 'kissa');

-- Function groups of the rights administration and the users' membership in them.
-- The accountant groups are 'fo_konyvelo' (chief accountant) and 'Konyvelo'.
CREATE TABLE sm_functiongroup (
    sm_functiongroup_id VARCHAR2(40) PRIMARY KEY,
    functiongroup       VARCHAR2(60) NOT NULL,
    description         VARCHAR2(200)
);
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000001', 'fo_konyvelo', 'Főkönyvelő');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000002', 'Konyvelo', 'Könyvelő');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000003', 'szerviz', 'Szerviz');

CREATE TABLE zsm_user_functiongroup (
    user_id            INTEGER NOT NULL REFERENCES users (user_id),
    functiongroup_guid VARCHAR2(40) NOT NULL REFERENCES sm_functiongroup (sm_functiongroup_id),
    PRIMARY KEY (user_id, functiongroup_guid)
);
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000000001');
INSERT INTO zsm_user_functiongroup VALUES (2, '2b7e1a40-0000-4000-8000-000000000002');
INSERT INTO zsm_user_functiongroup VALUES (3, '2b7e1a40-0000-4000-8000-000000000003');

-- The weekly planner's demo diary: tasks, calls and a group task of Kiss Anna (2) and
-- Nagy Béla (3), the program users who are workers of the own company, dated from the
-- day the database was made; a training day of Kiss Anna in the worker schedule; the
-- planner's own system parameters.

INSERT INTO task (task_id, orig_task_id, common_task_id, start_time, end_time, lastmod_date, registration_date,
                  task_status_id, task_type_id, subject, usr_id, mandator, administrator, agazat_id, task_priority,
                  link_customer, fixed_time)
VALUES
    (8001, 8001, NULL, datetime('now', 'start of day', '+1 day', '+10 hours'),
     datetime('now', 'start of day', '+1 day', '+11 hours'), datetime('now'), datetime('now'), 1, 3,
     'Bemutató: új szabadidő-autó', 2, 2, 2, 1, 1, 1, NULL),
    (8002, 8002, NULL, datetime('now', 'start of day', '+2 day', '+14 hours'),
     datetime('now', 'start of day', '+2 day', '+15 hours', '+30 minutes'), datetime('now'), datetime('now'), 1, 4,
     'Próbaút a flotta vezetőjével', 2, 2, 2, 1, 2, 2, NULL),
    (8003, 8003, NULL, datetime('now', 'start of day', '-2 day', '+9 hours'),
     datetime('now', 'start of day', '-2 day', '+10 hours'), datetime('now'), datetime('now'), 2, 3,
     'Szerződés aláírása', 2, 2, 2, 1, 1, 2, NULL),
    (8004, 8004, NULL, datetime('now', 'start of day', '+1 day', '+13 hours'),
     datetime('now', 'start of day', '+1 day', '+14 hours'), datetime('now'), datetime('now'), 1, 4,
     'Próbaút: kisbusz', 3, 3, 3, 2, 1, 1, NULL),
    -- Calls.
    (8005, 8005, NULL, datetime('now', 'start of day', '+1 day', '+8 hours', '+30 minutes'),
     datetime('now', 'start of day', '+1 day', '+8 hours', '+45 minutes'), datetime('now'), datetime('now'), 1, 1,
     'Visszahívás: ajánlat pontosítása', 2, 2, 2, 1, 1, 2, 'y'),
    (8006, 8006, NULL, datetime('now', 'start of day', '+3 day', '+11 hours'),
     datetime('now', 'start of day', '+3 day', '+11 hours', '+15 minutes'), datetime('now'), datetime('now'), 1, 1,
     'Időpont egyeztetés szervizre', 2, 2, 2, 2, 1, 1, NULL),
    -- A group task of both, given by Kiss Anna.
    (8007, 8007, 8501, datetime('now', 'start of day', '+2 day', '+9 hours'),
     datetime('now', 'start of day', '+2 day', '+10 hours'), datetime('now'), datetime('now'), 1, 3,
     'Értékesítési megbeszélés', 2, 2, 2, 1, 1, NULL, NULL),
    (8008, 8008, 8501, datetime('now', 'start of day', '+2 day', '+9 hours'),
     datetime('now', 'start of day', '+2 day', '+10 hours'), datetime('now'), datetime('now'), 1, 3,
     'Értékesítési megbeszélés', 2, 2, 3, 1, 1, NULL, NULL);

INSERT INTO worker_schedule VALUES (8001, 2, 4, 'Termékoktatás', NULL, datetime('now', 'start of day', '+4 day'),
                                    datetime('now', 'start of day', '+4 day', '+8 hours'),
                                    datetime('now', 'start of day', '+4 day', '+16 hours'), 'WS-0201');

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (80001, 100, 'cWorkTimeColor', 'N', NULL, 15792383, NULL, 'Munkaidő színe a heti tervezőben'),
    (80002, 100, 'show_by_message', 'F', NULL, NULL, NULL, 'Napi zárás üzenete a heti tervező bezárásakor');

-- The demo administrator stands for the worker "Rendszergazda" (person 1), so that the
-- task calendar, the lists and the reminders have someone to work for when he logs in,
-- and he has a few tasks of his own this week.
UPDATE cus_link SET usr_id = 1 WHERE cus_link_id = 1;

INSERT INTO task (task_id, orig_task_id, start_time, end_time, lastmod_date, task_status_id, task_type_id, subject,
                  usr_id, mandator, administrator, agazat_id, task_priority, registration_date)
VALUES (201, 201, datetime('now', 'start of day', '+1 day', '+8 hours'), datetime('now', 'start of day', '+1 day', '+9 hours'),
        datetime('now'), 1, 3, 'Heti értékesítési megbeszélés', 1, 1, 1, 1, 1, datetime('now')),
       (202, 202, datetime('now', 'start of day', '+2 day', '+13 hours'), datetime('now', 'start of day', '+2 day', '+13 hours', '+30 minutes'),
        datetime('now'), 1, 1, 'Jogosultságok áttekintése az új kollégáknak', 1, 1, 1, 1, 2, datetime('now')),
       (203, 203, datetime('now', 'start of day', '+3 day', '+10 hours'), datetime('now', 'start of day', '+3 day', '+11 hours'),
        datetime('now'), 1, 3, 'Havi zárás előkészítése', 1, 1, 1, 1, 1, datetime('now'));

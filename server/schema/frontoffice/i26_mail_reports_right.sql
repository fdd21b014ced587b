-- The e-mail report list's menu item asks the right to manage the reports, and the server
-- asks it of every change the list makes.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('mail_reports_edit', 'E-mail riportok karbantartása');

-- The warnings of partner groups (custype.warning_message) are answered through the
-- customer_type interface.
INSERT OR IGNORE INTO installed_interface (name, method) VALUES ('customer_type', ''),
    ('customer_type', 'get_warning_messages');

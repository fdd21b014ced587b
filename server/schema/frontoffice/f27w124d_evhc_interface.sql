-- The checklist interface is installed where checklists are in use: a discount group's
-- promotion names one of the workshop's checklists and its item through it.
INSERT OR IGNORE INTO installed_interface (name, method) VALUES ('EvhcInterfaceGUI', '');

-- A language whose documents carry site prefixes in their numbers; the cash desk dialog
-- then explains the prefix of the desk's site.
ALTER TABLE language ADD COLUMN prefix_mode VARCHAR2(1);

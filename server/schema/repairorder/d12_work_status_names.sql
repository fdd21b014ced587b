-- Repair orders, jobs and work items share one list of statuses: the work-status table
-- with its names. The code list the job editor and the item lists read follows it, so a
-- job in status 4 is "Jármű beérkezett" there too, as on the repair order. Status 12 keeps
-- the name the customer events give the repair orders taken over from the old system.
INSERT OR REPLACE INTO code_list (list_name, item_id, code, description, deleted)
SELECT 'work_status', s.wkstat_id, s.code, p.description, s.deleted
FROM work_status s
JOIN params_name p ON p.table_id = 'WORK_STATUS' AND p.lang_id = 1 AND p.record_id = s.wkstat_id
WHERE s.wkstat_id <> 12;

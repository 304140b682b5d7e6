function TimeCode(t, sep)
end

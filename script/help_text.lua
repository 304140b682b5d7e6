function HelpText()
end

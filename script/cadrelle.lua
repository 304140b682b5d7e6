function Main()
end

Main()
